// The room list's grid: the lobby's rooms on the paged grid, redrawn at every list update. It
// stays on the page the player is on (capped at the last page), and an empty list hides every
// item while page count and dots stay as they were.
#pragma once

#include <vector>

#include "game/screens/PagedGrid.h"
#include "platform/rooms/RoomInfo.h"

namespace Brenso::Game::Screens {

class DataSetListRoom : public PagedGrid {
public:
    std::vector<Rooms::RoomInfo> listRoom;

    static void Describe(Engine::FieldSet<DataSetListRoom>& f);

    void SetListRoom(const std::vector<Rooms::RoomInfo>& rooms);

    void Start() override;

protected:
    int OpeningPage(int pages) override;
    float IndicatorRowY(Engine::Vector2 dot, float frameHeight) const override;
    void FillItem(Engine::GameObject& item, int position) override;
    void DrawExtras(int page) override;
    bool LogsDraws() const override { return false; }

private:
    void HideTemplates();
};

} // namespace Brenso::Game::Screens
