#!/usr/bin/env bash
# share.sh APP STANDIN WORKDIR SCRIPT: the share walk, then what its dumps and pictures hold:
# one share sheet per share with the picture's path in the temporary folder and the domain's
# address, pictures at the device's pixels (the landscape one turned), and SEO 1/4's picture
# equal to the screen but where the tab bar is.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
DEVICE=iphonex bash "$here/run_script.sh" "$@"
work=$3
python3 - "$work" "$here/../../scripts" <<'PY'
import json, sys
work = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from pngfile import read as png
tmp = f"{work}/data/tmp"

def shares(name):
    return json.load(open(f"{work}/{name}"))["shares"]

seo1, landscape, comparison = shares("share-seo1.json"), shares("share-landscape.json"), shares("share-comparison.json")
assert len(seo1) == 1 and len(landscape) == 2 and len(comparison) == 3, (seo1, landscape, comparison)
expected = [("share-seo1.png", "http://quillon.example"), ("share-seo3-landscape.png", "http://quillon.example"),
            ("share-seo2.png", "http://example.com")]
for record, (name, url) in zip(comparison, expected):
    assert record["image"] == f"{tmp}/{name}", record
    assert record["url"] == url, record
    assert "access_token" not in json.dumps(record), record

w, h, picture = png(f"{tmp}/share-seo1.png")
assert (w, h) == (1125, 2436), (w, h)
assert png(f"{tmp}/share-seo3-landscape.png")[:2] == (2436, 1125)
assert png(f"{tmp}/share-seo2.png")[:2] == (1125, 2436)
sw, sh, screen = png(f"{work}/share-seo1-screen.png")
assert (sw, sh) == (w, h)
# The tab bar of a phone with a home indicator and the strip on top of it: 75 + 9 points.
bar = h - round(84 * w / 320)
rows = [y for y in range(0, bar - 3) if picture[y] != screen[y]]
above = sum(picture[y][x] != screen[y][x] for y in rows for x in range(w))
within = sum(picture[y][x] != screen[y][x] for y in range(bar + 3, h) for x in range(w))
assert above == 0, f"{above} pixels differ from the screen above the tab bar, rows {rows[:3]}..{rows[-3:]}"
assert within > w * 20, f"only {within} pixels differ where the tab bar is"
print("e2e: three shares, pictures at device pixels, no tab bar in SEO 1/4's")
PY
