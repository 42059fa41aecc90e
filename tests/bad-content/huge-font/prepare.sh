#!/usr/bin/env bash
# A font download that went wrong: 2 GiB under a font's name, sparse, so that nothing that big is
# committed or written to disk.
truncate -s 2G fonts/Poster-Bold.ttf
