#!/usr/bin/env bash
# A word level whose title is the level's whole word list pasted in many times over: 9,000,000
# characters, written here so that nothing so big is committed.
set -euo pipefail
words="Animals: fox, hen, cow, bee, yak, duck, fish, frog, bird, moth. "
{
  printf '// Words level: animals, its title pasted in again and again by mistake.\n{\n  "extends": "bases/words",\n'
  printf '  "set": {\n    "Canvas/Title/Text.text": "'
  head -c 9000000 < <(yes "$words" | tr -d "\n")
  printf '",\n    "GameController/KwilGameController.time": 120,\n'
  printf '    "GameController/KwilWords.words": ["fox", "hen", "cow", "bee", "yak", "duck", "fish", "frog", "bird", "moth"]\n'
  printf '  }\n}\n'
} >scenes/Bad_LongTitle.json
