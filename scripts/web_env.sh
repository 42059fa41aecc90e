# Sourced by the web build's scripts: what Debian's emscripten needs around it.
# emcc runs its JavaScript tools with the machine's node; a node that is not Debian's own does not see
# Debian's node modules (acorn and the rest) unless told where they are.
if [ -d /usr/share/nodejs ]; then
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
fi
