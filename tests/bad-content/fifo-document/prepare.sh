#!/usr/bin/env bash
# A quiz level whose file: address leads to a named pipe that nobody ever writes to; the address holds
# this copy's own path, so the level is written here rather than committed.
mkfifo questions/never.xml
cat >scenes/Bad_Fifo.json <<LEVEL
// Quiz level fed from a file: address that names a pipe, not a file.
{
  "extends": "bases/quiz",
  "set": {
    "Canvas/ProgressObject.active": false,
    "GameController/ZuvoGameController.xmlWebAddress": "file://$PWD/questions/never.xml"
  }
}
LEVEL
