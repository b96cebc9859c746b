// quillon-layercheck ROOT: prints every upward include and include cycle under ROOT and
// fails when there is one, so the build stops on them.
#include "layercheck.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: quillon-layercheck SOURCE_ROOT\n";
        return 2;
    }
    const auto findings = layercheck::check(argv[1]);
    for (const auto& f : findings)
        std::cerr << f.file << (f.line ? ":" + std::to_string(f.line) : std::string()) << ": " << f.detail << "\n";
    return findings.empty() ? 0 : 1;
}
