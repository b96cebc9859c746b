#pragma once
// What the shell's back key asks of the winners and losers and the bookmarks screens. They
// live in views/, above mod, and implement these; the wiring finds them among the scenes, so
// a back key while neither exists reaches nobody.

namespace mod {

class WinnerLoserScreen {
public:
    virtual void goBackWL() = 0; // closes the country grid, or the screen

protected:
    ~WinnerLoserScreen() = default;
};

class BookmarksScreen {
public:
    virtual void goBackBookmarks() = 0;

protected:
    ~BookmarksScreen() = default;
};

} // namespace mod
