// The level pages of single play: the 20 levels on a paged grid, those above the highest
// unlocked one locked, opening on the page before the unlocked level's when it starts a page,
// and an optional coming-soon page after the last.
#pragma once

#include "game/screens/PagedGrid.h"

namespace Brenso::Game::Screens {

class DataSetListLevel : public PagedGrid {
public:
    // Index of the highest unlocked level; items above it are locked.
    int currentPosition = 0;
    bool showCommingSoon = false;
    ObjectRef templateCommingSoon;

    static void Describe(Engine::FieldSet<DataSetListLevel>& f);

    // Reads the stored progress and shows every level.
    void Init();

    void Start() override { Init(); }

protected:
    int ExtraPages() const override { return showCommingSoon ? 1 : 0; }
    int OpeningPage(int pages) override;
    void FillItem(Engine::GameObject& item, int position) override;
    void DrawExtras(int page) override;
};

} // namespace Brenso::Game::Screens
