#!/usr/bin/env bash
# A level saved by a tool gone wrong: 17 MiB under a scene's name, sparse, so that nothing that big is
# committed or written to disk.
truncate -s 17M scenes/Bad_Huge.json
