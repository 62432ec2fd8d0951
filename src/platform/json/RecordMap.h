// Maps a JSON object onto a plain record by key name. Keys of the object that the record does not
// declare are ignored; declared fields whose key is missing keep the value they had (their
// defaults). A key that is present with the wrong kind is still an error: silently keeping the
// default would hide a broken file.
//
//   static const RecordMap<TileInfo> map = RecordMap<TileInfo>()
//       .Field("id", &TileInfo::id).Field("scale", &TileInfo::scale);
//   TileInfo tile = map.Read(value);
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/JsonValue.h"

namespace Brenso::Json {

template <class Record> class RecordMap {
public:
    template <class T> RecordMap& Field(std::string key, T Record::*member)
    {
        fields_.push_back({std::move(key), [member](const JsonValue& value, Record& record) {
                               record.*member = value.template As<T>();
                           }});
        return *this;
    }

    // A field read by custom code (nested records, enums stored as text...).
    RecordMap& Custom(std::string key, std::function<void(const JsonValue&, Record&)> read)
    {
        fields_.push_back({std::move(key), std::move(read)});
        return *this;
    }

    void ReadInto(const JsonValue& object, Record& record) const
    {
        if (!object.IsObject())
            object.Fail(std::string("expected an object, found ") + KindName(object.GetKind()));
        for (const auto& field : fields_)
            if (object.HasKey(field.key))
                field.read(object.At(field.key), record);
    }

    Record Read(const JsonValue& object) const
    {
        Record record{};
        ReadInto(object, record);
        return record;
    }

    std::vector<Record> ReadArray(const JsonValue& array) const
    {
        std::vector<Record> records;
        for (const JsonValue& element : array.Elements())
            records.push_back(Read(element));
        return records;
    }

private:
    struct Entry {
        std::string key;
        std::function<void(const JsonValue&, Record&)> read;
    };
    std::vector<Entry> fields_;
};

} // namespace Brenso::Json
