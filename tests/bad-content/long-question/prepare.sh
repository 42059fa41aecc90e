#!/usr/bin/env bash
# A question document whose questions are a whole story pasted in by mistake: 100,000 characters of it
# in the first, 9,000,000 in the second, well within the 16 MiB a document may hold; written here so that
# nothing so big is committed.
set -euo pipefail
story="The cat sat on the mat and looked at the rain. "
{
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<quiz>\n  <record>\n    <Question>'
  head -c 100000 < <(yes "$story" | tr -d "\n")
  printf '</Question>\n    <Audio>voice</Audio>\n    <Bonus>100</Bonus>\n    <Time>15</Time>\n    <Answers>\n'
  printf '      <Answer correct="True" sound="voice">On the mat</Answer>\n'
  printf '      <Answer correct="False" sound="">On the roof</Answer>\n'
  printf '    </Answers>\n  </record>\n  <record>\n    <Question>'
  head -c 9000000 < <(yes "$story" | tr -d "\n")
  printf 'What falls from the sky when it rains?</Question>\n'
  printf '    <Audio>voice</Audio>\n    <Bonus>100</Bonus>\n    <Time>15</Time>\n    <Answers>\n'
  printf '      <Answer correct="True" sound="voice">Water</Answer>\n'
  printf '      <Answer correct="False" sound="">Sand</Answer>\n'
  printf '    </Answers>\n  </record>\n</quiz>\n'
} >questions/long.xml
