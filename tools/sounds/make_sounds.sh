#!/bin/sh
# Makes the game's stand-in sound clips with sox into data/sounds/ (run by hand; the clips are committed).
# Effects are a few tenths of a second; the two kitchen and map music clips are short loops.
set -eu

command -v sox >/dev/null 2>&1 || { echo "make_sounds.sh: sox is not installed (apt-get install sox)" >&2; exit 1; }

out=$(cd "$(dirname "$0")/../.." && pwd)/data/sounds
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out/Sounds" "$out/Music"

# -R: the same noise on every run, -D: no dither, so a re-run gives the same files.
fmt="-R -D -r 22050 -c 1 -b 16"

# clip NAME SOX-EFFECTS...: one clip synthesised from silence.
clip() {
    name=$1
    shift
    # shellcheck disable=SC2086
    sox $fmt -n "$out/$name.wav" "$@"
}

# tune NAME SECONDS-PER-NOTE NOTE...: plucked notes one after the other (note names as sox takes them).
tune() {
    name=$1 len=$2
    shift 2
    i=0
    for n in "$@"; do
        # pluck wants 44.1 kHz; the joined clip is resampled below.
        sox -R -D -r 44100 -c 1 -b 16 -n "$tmp/n$i.wav" synth "$len" pluck "$n" fade 0 "$len" 0.04 vol 0.6
        i=$((i + 1))
    done
    files=$(i=0; for n in "$@"; do printf '%s ' "$tmp/n$i.wav"; i=$((i + 1)); done)
    # shellcheck disable=SC2086
    sox -R -D $files -r 22050 "$out/$name.wav"
    rm -f "$tmp"/n*.wav
}

# Buttons and taps.
clip Sounds/sound_button_click  synth 0.06 square 1200 fade 0 0.06 0.03 vol 0.4
clip Sounds/sound_button_closed synth 0.15 square 300:200 fade 0 0.15 0.05 vol 0.4
clip Sounds/sound_button_play   synth 0.25 sine 500:1000 fade 0 0.25 0.08 vol 0.6
clip Sounds/sound_tap_food      synth 0.08 sine 700:400 fade 0 0.08 0.04 vol 0.6
clip Sounds/sound_materialOther synth 0.09 pinknoise lowpass 1800 fade 0 0.09 0.05 vol 0.7
clip Sounds/sound_circleTutorial synth 0.3 sine 880 tremolo 12 60 fade 0 0.3 0.1 vol 0.5

# Ingredients and cooking.
clip Sounds/sound_meat     synth 0.3 brownnoise highpass 500 fade 0.02 0.3 0.15 vol 0.7
clip Sounds/sound_cheese   synth 0.18 sine 520:380 fade 0 0.18 0.06 vol 0.6
clip Sounds/sound_salad    synth 0.15 whitenoise bandpass 3000 800 fade 0 0.15 0.07 vol 0.6
clip Sounds/sound_tomato   synth 0.12 sine 260:140 fade 0 0.12 0.05 vol 0.7
clip Sounds/sound_cooking  synth 0.6 pinknoise highpass 1200 tremolo 9 40 fade 0.05 0.6 0.2 vol 0.5
clip Sounds/sound_dish     synth 0.2 sine 1320 fade 0 0.2 0.15 vol 0.5
clip Sounds/sound_doneDrink synth 0.3 sine 660:990 fade 0 0.3 0.1 vol 0.5
clip Sounds/sound_RecycleBin synth 0.3 brownnoise lowpass 600 fade 0 0.3 0.2 vol 0.8
clip Sounds/sound_ServeFood synth 0.25 sine 780:1170 fade 0 0.25 0.1 vol 0.6

# Coins, shop and boosters.
clip Sounds/sound_cash        synth 0.35 sine 1568 sine 2093 fade 0 0.35 0.25 vol 0.5
clip Sounds/sound_clientCoins synth 0.25 sine 1760:2349 fade 0 0.25 0.15 vol 0.5
clip Sounds/sound_clickCoin   synth 0.12 sine 2093 fade 0 0.12 0.08 vol 0.5
clip Sounds/soundCollectGem   synth 0.3 sine 1047:2093 tremolo 20 50 fade 0 0.3 0.1 vol 0.5
clip Sounds/sound_iap         synth 0.4 sine 784:1568 fade 0 0.4 0.15 vol 0.5
clip Sounds/sound_buyTime     synth 0.3 triangle 440:880 fade 0 0.3 0.1 vol 0.5
clip Sounds/sound_missile     synth 0.4 whitenoise bandpass 2500 1500 fade 0 0.4 0.15 vol 0.6
clip Sounds/sound_bomb        synth 0.5 brownnoise lowpass 300 fade 0 0.5 0.4 vol 0.9
clip Sounds/soundTimer        synth 0.1 square 1000 fade 0 0.1 0.03 vol 0.4

# Level end and combos.
tune Sounds/soundWin   0.12 C5 E5 G5 C6
tune Sounds/soundLost  0.15 G4 F4 D4 C4
clip Sounds/soundCrowdWin  synth 0.8 pinknoise bandpass 1500 1200 tremolo 7 60 fade 0.1 0.8 0.3 vol 0.5
clip Sounds/soundCrowdLost synth 0.8 brownnoise bandpass 400 300 fade 0.1 0.8 0.4 vol 0.6
tune Sounds/soundCombo1 0.08 E5 G5
tune Sounds/soundCombo2 0.08 E5 G5 B5
tune Sounds/soundCombo3 0.08 E5 G5 B5 E6

# Customers: footsteps, greetings, eating and moods.
clip Sounds/sound_move    synth 0.1 brownnoise lowpass 800 fade 0 0.1 0.08 vol 0.5
clip Sounds/sound_hello1  synth 0.25 sine 300:450 fade 0 0.25 0.1 vol 0.5
clip Sounds/sound_hello2  synth 0.25 sine 350:520 fade 0 0.25 0.1 vol 0.5
clip Sounds/sound_hello3  synth 0.25 sine 400:300 fade 0 0.25 0.1 vol 0.5
clip Sounds/sound_eat     synth 0.2 pinknoise lowpass 900 tremolo 14 80 fade 0 0.2 0.05 vol 0.5
clip Sounds/sound_eatFood synth 0.3 pinknoise lowpass 900 tremolo 10 80 fade 0 0.3 0.05 vol 0.5
clip Sounds/sound_drink   synth 0.3 sine 300:600 tremolo 16 70 fade 0 0.3 0.05 vol 0.5
clip Sounds/sound_Happy   synth 0.3 sine 500:900 fade 0 0.3 0.1 vol 0.5
clip Sounds/sound_angry1  synth 0.3 sawtooth 180:120 fade 0 0.3 0.1 vol 0.4
clip Sounds/sound_angry2  synth 0.3 sawtooth 150:100 fade 0 0.3 0.1 vol 0.4

# Music: jingles, burn loops and the two background loops.
tune Music/gamewin_1 0.15 C5 E5 G5
tune Music/gamewin_2 0.15 C5 E5 G5 C6
tune Music/gamewin_3 0.15 C5 E5 G5 C6 E6 G6
tune Music/goal_screen_1 0.15 G4 C5 E5
tune Music/goal_screen_2 0.15 G4 C5 Eb5
clip Music/loading_screen synth 0.5 sine 330:660 fade 0 0.5 0.15 vol 0.4
clip Music/meat_burn   synth 1.0 brownnoise highpass 400 tremolo 6 50 vol 0.5
clip Music/hotdog_burn synth 1.0 pinknoise highpass 600 tremolo 5 50 vol 0.5
clip Music/upgrade_sound_growing synth 0.6 sine 300:1200 fade 0 0.6 0.1 vol 0.5
tune Music/background_kitchen 0.2 C4 E4 G4 E4 F4 A4 C5 A4 G4 B4 D5 B4 C5 G4 E4 G4
tune Music/background_map 0.25 G4 B4 D5 B4 C5 E5 G5 E5 D5 B4 G4 B4

du -sh "$out"
