// The make-room screen's level picker: the 20 levels on the paged grid, those above the highest
// unlocked one locked, with a selection mark on the chosen level (the highest unlocked one when
// the screen opens). The page-dot row sits `offsetYIndicator` further from the grid.
#pragma once

#include "game/screens/PagedGrid.h"

namespace Brenso::Game::Screens {

class DataSetMakeRoom : public PagedGrid {
public:
    float offsetYIndicator = 0.0f;
    int currentPosition = 0;   // highest unlocked level index
    int selectionPosition = 0; // the chosen level index
    ObjectRef lastSelection;   // the item that shows the selection mark

    static void Describe(Engine::FieldSet<DataSetMakeRoom>& f);

    // Reads the stored progress, selects the highest unlocked level and shows every level.
    void Init();
    // A level item: chooses it unless it is locked or already chosen.
    void OnLevelItemClick(Toolkit::TouchItem* item);

    void Start() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;

protected:
    int OpeningPage(int pages) override;
    float IndicatorRowY(Engine::Vector2 dot, float frameHeight) const override;
    void FillItem(Engine::GameObject& item, int position) override;

private:
    int itemClickId_ = 0;
};

} // namespace Brenso::Game::Screens
