#!/usr/bin/env bash
# A beach photo backdrop that is a GIF of 12000 x 12000 named .jpg: the signature, the screen's size with
# no colour table, an image descriptor of the same size, two bytes of LZW data and the trailer. Decoded,
# it would take more than a gigabyte.
mkdir -p images/ui
{
    printf 'GIF89a\xe0\x2e\xe0\x2e\x00\x00\x00'
    printf '\x2c\x00\x00\x00\x00\xe0\x2e\xe0\x2e\x00'
    printf '\x02\x02\x44\x01\x00\x3b'
} >images/ui/beach_photo.jpg
