#!/bin/sh
# Runs drive on a studio in a small file system of its own that is nearly full, as the tests of a full host
# disk need: workstation-full-host.sh DRIVE FOLDER ROOM_KB SCRIPT. The first run makes the studio; then a
# filler leaves ROOM_KB free, and the script runs. Needs a mount namespace: unshare -Urm runs it.
set -e
drive=$1 folder=$2 room=$3 script=$4
mount -t tmpfs -o size=64m none "$folder"
printf 'see "Main Menu"\n' > "$folder/start.drive"
"$drive" --studio "$folder/studio" "$folder/start.drive" > /dev/null
avail=$(df -k --output=avail "$folder" | tail -1)
dd if=/dev/zero of="$folder/filler" bs=1K count=$((avail - room)) 2> /dev/null || true
status=0
"$drive" --studio "$folder/studio" "$script" || status=$?
echo "drive ended with $status"
rm "$folder/filler"
# What is left, for the test to judge once this file system is gone.
cp "$folder/studio/c.img" "$folder/studio/d.img" "$folder/.."
