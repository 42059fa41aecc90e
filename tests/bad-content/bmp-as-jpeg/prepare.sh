#!/usr/bin/env bash
# A 70-byte BMP whose header says 30000 x 30000 at 24 bits a pixel, saved with the name of a JPEG: the
# file header (BM, size, offset 54), the info header (40 bytes: width, height, 1 plane, 24 bits, no
# compression) and 16 bytes of pixels. Decoded, it would take gigabytes.
mkdir -p images/pictures
{
    printf 'BM\x46\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00'
    printf '\x28\x00\x00\x00\x30\x75\x00\x00\x30\x75\x00\x00\x01\x00\x18\x00'
    printf '\x00\x00\x00\x00\x10\x00\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
    printf '\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff'
} >images/pictures/zebra_poster.jpg
