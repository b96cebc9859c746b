#include "layercheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace layercheck {

namespace {

const char* const kScanned[] = {"platform", "mod", "views", "standin", "tools", "tests", "bench", "main.cpp"};

// What each layer may include besides itself; folders not named here are unrestricted.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"platform", {"platform"}},
    {"mod", {"platform", "mod"}},
    {"views", {"platform", "mod", "views"}},
    {"standin", {"standin"}},
};

// Rooms inside a layer that must not reach some of its neighbours: the data service works
// without any screen, shell or graph (the fuzz targets link it alone), the kit is built from
// below the shell, and the desktop's start-up tricks stay behind the platform's own seams.
struct RoomRule {
    const char* from;      // path prefix of the including file
    const char* forbidden; // path prefix it may not include
    const char* except;    // a prefix of includers the rule spares, or empty
};
const RoomRule kRoomRules[] = {
    {"mod/data/", "mod/shell/", ""},     {"mod/data/", "mod/kit/", ""},  {"mod/data/", "mod/graph/", ""},
    {"mod/data/", "mod/flow/", ""},      {"mod/kit/", "mod/shell/", ""}, {"mod/", "platform/desktop/", ""},
    {"views/", "platform/desktop/", ""},
};

bool startsWith(const std::string& text, const char* prefix)
{
    return *prefix && text.rfind(prefix, 0) == 0;
}

// Folders the build adds to the include path besides the root.
const char* const kIncludeDirs[] = {"", "standin/core", "standin/tests", "tests"};

std::string layerOf(const std::string& rel)
{
    // A file directly under the root counts as "app". No set in kAllowed holds that name, so the
    // restricted layers may not include such a file.
    const auto slash = rel.find('/');
    return slash == std::string::npos ? std::string("app") : rel.substr(0, slash);
}

bool isSource(const fs::path& p)
{
    const auto ext = p.extension();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

struct Include {
    int line;
    std::string text;
    std::string target; // relative path of the file it names, empty when outside the tree
};

std::string relativeTo(const fs::path& root, const fs::path& p)
{
    // Canonical paths resolve links and "..", so "views/../mod/app.h" and "mod/app.h" become one
    // graph node.
    return fs::relative(fs::weakly_canonical(p), fs::weakly_canonical(root)).generic_string();
}

std::vector<Include> readIncludes(const fs::path& root, const fs::path& file)
{
    // Matched line by line without evaluating conditions, so an include under #if counts either
    // way.
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(text, m, includeLine))
            continue;
        Include inc{number, m[2].str(), {}};
        std::vector<fs::path> candidates;
        // Only the quoted form looks beside the including file, and it does so first; the first
        // candidate that exists wins.
        if (m[1] == "\"")
            candidates.push_back(file.parent_path() / inc.text);
        for (const char* dir : kIncludeDirs)
            candidates.push_back(root / dir / inc.text);
        for (const fs::path& c : candidates)
            if (fs::is_regular_file(c)) {
                inc.target = relativeTo(root, c);
                break;
            }
        out.push_back(inc);
    }
    return out;
}

using Graph = std::map<std::string, std::vector<std::string>>;

void findCycles(const Graph& graph, std::vector<Finding>& out)
{
    std::map<std::string, int> state; // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::set<std::vector<std::string>> seen;
    auto visit = [&](auto&& self, const std::string& node) -> void {
        state[node] = 1;
        path.push_back(node);
        // A target that was not scanned has no entry in the graph and ends the walk here.
        if (auto it = graph.find(node); it != graph.end())
            for (const std::string& next : it->second) {
                // The next file is still on the path, so the path from there on is a cycle. A file
                // that includes itself gives a cycle of one.
                if (state[next] == 1) {
                    std::vector<std::string> cycle(std::find(path.begin(), path.end(), next), path.end());
                    // Starting at the smallest name makes a cycle look the same wherever it was
                    // entered: b, c, a becomes a, b, c, and seen drops the repeat.
                    std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
                    if (seen.insert(cycle).second) {
                        std::string detail = "include cycle:";
                        for (const std::string& f : cycle)
                            detail += " " + f + " ->";
                        detail += " " + cycle.front();
                        out.push_back({cycle.front(), 0, detail});
                    }
                } else if (state[next] == 0) {
                    self(self, next);
                }
            }
        path.pop_back();
        state[node] = 2;
    };
    for (const auto& [node, edges] : graph)
        if (state[node] == 0)
            visit(visit, node);
}

} // namespace

std::vector<Finding> check(const fs::path& root)
{
    std::vector<fs::path> files;
    for (const char* entry : kScanned) {
        const fs::path p = root / entry;
        if (fs::is_regular_file(p))
            files.push_back(p);
        else if (fs::is_directory(p))
            for (const auto& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file() && isSource(e.path()))
                    files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());

    std::vector<Finding> findings;
    Graph graph;
    for (const fs::path& file : files) {
        const std::string rel = relativeTo(root, file);
        const std::string layer = layerOf(rel);
        auto& edges = graph[rel];
        for (const Include& inc : readIncludes(root, file)) {
            if (inc.target.empty())
                continue;
            edges.push_back(inc.target);
            const std::string to = layerOf(inc.target);
            const auto allowed = kAllowed.find(layer);
            if (to != layer && allowed != kAllowed.end() && !allowed->second.count(to))
                findings.push_back({rel, inc.line, "\"" + inc.text + "\": " + layer + "/ may not include " + to + "/"});
            for (const RoomRule& r : kRoomRules)
                if (startsWith(rel, r.from) && startsWith(inc.target, r.forbidden) && !startsWith(rel, r.except))
                    findings.push_back(
                        {rel, inc.line, "\"" + inc.text + "\": " + r.from + " may not include " + r.forbidden});
        }
    }
    findCycles(graph, findings);
    return findings;
}

} // namespace layercheck
