#!/usr/bin/env bash
# lists.sh APP STANDIN WORKDIR SCRIPT: the walk through the list pages, then what its dumps
# must hold: the opened backlink and the competitor waiting in the home input.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/run_script.sh" "$@"
work=$3
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
links3 = json.load(open(f"{work}/lists-links3.json"))
home = json.load(open(f"{work}/lists-home.json"))
def find(d, key):
    if isinstance(d, dict):
        for k, v in d.items():
            if k == key:
                yield v
            yield from find(v, key)
    elif isinstance(d, list):
        for v in d:
            yield from find(v, key)
opened = [u for urls in find(links3, "openedUrls") for u in urls]
assert "http://www.thirty-characters.de/p/123" in opened, opened
seo = [f for f in home["textFields"] if f["name"] == "seo"]
assert seo and seo[0]["visible"], home["textFields"]
competitor = seo[0]["text"]
assert competitor and competitor != "lists.test" and "." in competitor, competitor
assert home["scene"] == "home", home["scene"]
print("e2e: backlink opened, competitor", competitor, "waits on home")
PY
