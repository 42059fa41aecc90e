#!/usr/bin/env bash
# 17 MiB of question document, sparse, so that nothing that big is committed or written to disk.
truncate -s 17M questions/huge.xml
