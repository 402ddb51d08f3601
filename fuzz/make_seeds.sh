#!/usr/bin/env bash
# Makes the fuzz targets' seed corpora (fuzz/corpus/<target>/) from our own content and from files
# written the way the game writes them. Needs a normal build with its content: fuzz/make_seeds.sh [build]
# Regression inputs (named regress-*) are kept; every other seed is made anew.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
assets="$build/data/builtin/assets"
[ -d "$assets/levels" ] || { echo "no built content in $build (build it first)"; exit 1; }
c=fuzz/corpus
for d in pak_index level catalog plant_rig picture_font progress settings crash_journal score_answer crash_answer png; do
  mkdir -p "$c/$d"
  find "$c/$d" -type f ! -name 'regress-*' -delete
done

# Pictures: the smallest few the build draws.
find "$assets" -name '*.png' -size -3k | sort | head -n 4 | while read -r f; do cp "$f" "$c/png/$(basename "$f")"; done

# The asset pack: our pack tool over a few small assets.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/assets/images" "$tmp/assets/catalog"
cp "$(ls "$c"/png/*.png | head -n 1)" "$tmp/assets/images/"
printf '{"skeleton": {"zoom": 1.0}}' >"$tmp/assets/images/rig.json"
"$build/tools/orvanta_pak" "$tmp" "$c/pak_index/small.pak"

# Level files, catalogue, plant rig, picture fonts: as built.
for f in $(ls "$assets"/levels/*.json | sed -n "1p;\$p" | sort -u); do cp "$f" "$c/level/$(basename "$f")"; done
cp content/catalog/objects.json "$c/catalog/objects.json"
cp "$assets/images/fern/fern.json" "$c/plant_rig/fern.json"
printf '{"skeleton": {"zoom": 0.8, "frameInterval": 150}}' >"$c/plant_rig/sway.json"
for f in $(ls "$assets"/fonts/*.font.json | head -n 2); do cp "$f" "$c/picture_font/$(basename "$f")"; done

# The stores as the game writes them.
printf '{"completed":[1,2,3],"scores":{"1":120,"2":95,"3":140},"nick":"Лиса","playerId":"0f8fad5b-d9cb-469f-a165-70867728950e"}' \
  >"$c/progress/progress.json"
printf '{"completed":[],"scores":{},"nick":"","playerId":""}' >"$c/progress/fresh.json"
printf '{"musicVolume":0.35,"sfxVolume":1.0,"voiceVolume":0.8,"fullscreen":false,"showHints":true,"mobileScale":1.5}' \
  >"$c/settings/settings.json"

# A journal with a banner, an error with its stack and an upload note.
cat >"$c/crash_journal/crash_prev.log" <<'LOG'
2026-12-17 19:00:01  ══════ ЗАПУСК  1.0.0  Linux 6.1.0  runtime 12.2.0  локаль ru_RU.UTF-8  режим release ══════
2026-12-17 19:02:11  СБОЙ [zone]: Bad state: the screen is gone
    #0 GameEngineState::onTick
    #1 engine::EventLoop::runFrame
2026-12-17 19:03:40  журнал отправлен на сервер (412 симв., запись 17)
LOG

# Server answers: a table, a refusal, an upload receipt and an upload refusal.
printf '{"ok":true,"top":[{"rank":1,"nick":"Лиса","score":900},{"rank":2,"nick":"Ёж","score":850,"me":true}],"me":{"rank":2,"nick":"Ёж","score":850,"me":true},"inTop":true}' \
  >"$c/score_answer/table.json"
printf '{"ok":false,"error":"Слишком длинное имя"}' >"$c/score_answer/refusal.json"
printf '{"ok":true,"id":17,"bytes":412}' >"$c/crash_answer/receipt.json"
printf '{"ok":false,"error":"Журнал слишком велик"}' >"$c/crash_answer/refusal.json"
du -sh "$c"
