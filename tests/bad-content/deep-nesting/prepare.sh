#!/usr/bin/env bash
# A quiz level whose decoration was pasted into itself over and over: a frame inside a frame, 300 deep,
# one a line. Written here, as 300 lines of the same say nothing a reader needs to see.
{
    echo '{'
    echo '  "extends": "bases/quiz",'
    echo '  "objects": ['
    for i in $(seq 1 300); do echo "{ \"name\": \"Frame$i\", \"children\": ["; done
    for i in $(seq 1 300); do echo '] }'; done
    echo '  ]'
    echo '}'
} >scenes/Bad_Deep.json
