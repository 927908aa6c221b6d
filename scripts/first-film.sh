#!/usr/bin/env bash
# Plays the first-film journey in a new scratch studio and tells where its results are: how ./run shows
# Kestrel at work where there is no display. Takes ./run's --tape options; without one it makes a tape.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

tapes=()
while (($#)); do
    case $1 in
        --tape) tapes+=(--tape "$2"); shift 2 ;;
        --tape=*) tapes+=(--tape "${1#--tape=}"); shift ;;
        --studio) shift 2 ;;  # the journey makes a job of its own, so it keeps out of the user's studio
        *) shift ;;
    esac
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-first-film-XXXXXX")
studio=$scratch/studio
echo "There is no display, so Kestrel plays its first film in a scratch studio: $studio"
if ((${#tapes[@]} == 0)); then
    # Seventy seconds of colour bars and a counter, with a tone that beeps each second, and time code.
    tape=$scratch/tape.mov
    echo "Making a tape: $tape"
    ffmpeg -v error -f lavfi -i "testsrc2=size=320x240:rate=30000/1001" \
        -f lavfi -i "sine=frequency=440:beep_factor=4:sample_rate=48000" -t 70 \
        -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a pcm_s16le -ac 2 -timecode "01:00:00;00" "$tape" \
        </dev/null
    tapes=(--tape "$tape")
fi

echo "Capturing, logging, cutting and finishing: this takes a few seconds."
if ! "$root/build/bin/drive" --studio "$studio" "${tapes[@]}" "$root/tests/journeys/first-film"; then
    echo "The journey stopped; the screen it stopped at is $studio/failure.png" >&2
    exit 1
fi
shopt -s nullglob
movies=("$studio"/exports/*)
lists=("$studio"/floppy-a/*)
pictures=("$studio"/*.png)
echo "The movie:           ${movies[*]}"
echo "The edit list:       ${lists[*]}"
echo "The screen pictures: ${pictures[*]}"
