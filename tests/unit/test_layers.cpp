// The include layers and cycles, on small trees that break them and on the real tree.
#include "layercheck.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// One source file of a small tree: its path below the root and its whole text.
struct File {
    const char* path;
    const char* text;
};

// Writes the files into a temporary folder, runs the checker over it and returns the findings. The
// folder is deleted on return, so a finding's file can no longer be opened by then.
std::vector<layercheck::Finding> checkTree(std::initializer_list<File> files)
{
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    for (const File& f : files) {
        // An output stream does not create folders. For a top-level file such as main.cpp the
        // parent is the root itself, which is already there.
        fs::create_directories((root / f.path).parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // checker reads it.
        std::ofstream(root / f.path) << f.text;
    }
    return layercheck::check(root);
}

// One "file:line detail" line for each finding, in the order given, so a comparison also checks
// order and number. No findings give an empty string.
std::string joined(const std::vector<layercheck::Finding>& findings)
{
    std::string out;
    for (const auto& f : findings)
        out += f.file + ":" + std::to_string(f.line) + " " + f.detail + "\n";
    return out;
}

TEST(Layers, UpwardIncludesAreFound)
{
    struct Case {
        File from;
        File to;
        const char* expected; // empty: allowed
    };
    const Case cases[] = {
        {{"platform/a.cpp", "#include \"mod/b.h\"\n"},
         {"mod/b.h", ""},
         "platform/a.cpp:1 \"mod/b.h\": platform/ may not include mod/"},
        {{"platform/a.h", "\n#include <views/b.h>\n"},
         {"views/b.h", ""},
         "platform/a.h:2 \"views/b.h\": platform/ may not include views/"},
        {{"mod/a.cpp", "  #  include \"views/b.h\"\n"},
         {"views/b.h", ""},
         "mod/a.cpp:1 \"views/b.h\": mod/ may not include views/"},
        {{"standin/core/a.cpp", "#include \"platform/b.h\"\n"},
         {"platform/b.h", ""},
         "standin/core/a.cpp:1 \"platform/b.h\": standin/ may not include platform/"},
        {{"views/a.cpp", "#include \"mod/b.h\"\n#include \"platform/c.h\"\n"},
         {"mod/b.h", "#include \"platform/c.h\"\n"},
         ""},
        {{"tests/unit/t.cpp", "#include \"views/b.h\"\n"}, {"views/b.h", ""}, ""},
        // Names outside the tree (Qt, generated headers) are no one's layer.
        {{"platform/a.cpp", "#include <QString>\n#include \"config_values.h\"\n"}, {"mod/x.h", ""}, ""},
        // Rooms inside mod/ and the desktop door.
        {{"mod/data/a.cpp", "#include \"mod/shell/b.h\"\n"},
         {"mod/shell/b.h", ""},
         "mod/data/a.cpp:1 \"mod/shell/b.h\": mod/data/ may not include mod/shell/"},
        {{"mod/data/a.cpp", "#include \"mod/flow/b.h\"\n"},
         {"mod/flow/b.h", ""},
         "mod/data/a.cpp:1 \"mod/flow/b.h\": mod/data/ may not include mod/flow/"},
        {{"mod/data/a.cpp", "#include \"mod/app/b.h\"\n"}, {"mod/app/b.h", ""}, ""},
        {{"mod/kit/a.cpp", "#include \"mod/shell/b.h\"\n"},
         {"mod/shell/b.h", ""},
         "mod/kit/a.cpp:1 \"mod/shell/b.h\": mod/kit/ may not include mod/shell/"},
        {{"mod/shell/a.cpp", "#include \"mod/kit/b.h\"\n"}, {"mod/kit/b.h", ""}, ""},
        {{"views/a.cpp", "#include \"platform/desktop/b.h\"\n"},
         {"platform/desktop/b.h", ""},
         "views/a.cpp:1 \"platform/desktop/b.h\": views/ may not include platform/desktop/"},
        {{"platform/scene/a.cpp", "#include \"platform/desktop/b.h\"\n"}, {"platform/desktop/b.h", ""}, ""},
        {{"main.cpp", "#include \"platform/desktop/b.h\"\n"}, {"platform/desktop/b.h", ""}, ""},
        // A bare name resolves beside the file first, then in the stand-in's own folders.
        {{"standin/core/a.cpp", "#include \"b.h\"\n"}, {"standin/core/b.h", ""}, ""},
    };
    for (const Case& c : cases) {
        // platform/c.h goes into every tree for the views/ case, whose two files include it;
        // elsewhere nothing refers to it.
        const auto found = checkTree({c.from, c.to, {"platform/c.h", ""}});
        // joined() ends each finding with a newline, which the table leaves out. It is added only
        // where a finding is expected, as an allowed case must compare with an empty string.
        EXPECT_EQ(joined(found), *c.expected ? std::string(c.expected) + "\n" : std::string()) << c.from.path;
    }
}

// The ring a, b, c is reachable from d.cpp by two ways in, yet gives one finding, told from
// mod/a.h, and d.cpp itself gives none. Its line is 0 because a ring belongs to no single include.
// b.h names "c.h" bare, so the ring closes only if that resolves beside the file. A header
// including itself is a ring of one.
TEST(Layers, CyclesAreFoundOnce)
{
    const auto found = checkTree({
        {"mod/a.h", "#include \"mod/b.h\"\n"},
        {"mod/b.h", "#include \"c.h\"\n"},
        {"mod/c.h", "#include \"mod/a.h\"\n"},
        {"mod/d.cpp", "#include \"mod/a.h\"\n#include \"mod/c.h\"\n"},
        {"mod/self.h", "#include \"self.h\"\n"},
    });
    EXPECT_EQ(joined(found),
              "mod/a.h:0 include cycle: mod/a.h -> mod/b.h -> mod/c.h -> mod/a.h\n"
              "mod/self.h:0 include cycle: mod/self.h -> mod/self.h\n");
}

TEST(Layers, TheSourceTreeHoldsThem)
{
    // The root comes from a build definition, so the result does not depend on the folder the test
    // is started in.
    const auto found = layercheck::check(QUILLON_SOURCE_ROOT);
    EXPECT_TRUE(found.empty()) << joined(found);
}

} // namespace
