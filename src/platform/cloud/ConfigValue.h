// One remote-configuration value, held as text like the service sends it, with typed reads.
#pragma once

#include <cstdint>
#include <string>

namespace Brenso::Cloud {

class ConfigValue {
public:
    enum class Source { Static, Default, Remote };

    ConfigValue() = default;
    ConfigValue(std::string text, Source source) : text_(std::move(text)), source_(source) {}

    Source GetSource() const { return source_; }
    const std::string& StringValue() const { return text_; }
    // "true", "1", "yes", "on" (any case) are true; everything else is false.
    bool BooleanValue() const;
    // Decimal integer text; 0 when the text is not one or does not fit.
    std::int64_t LongValue() const;

private:
    std::string text_;
    Source source_ = Source::Static;
};

} // namespace Brenso::Cloud
