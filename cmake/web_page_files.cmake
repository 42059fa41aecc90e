# Puts the page's other files beside index.html: the manifest, the icons, and the service worker with
# this build's version (a hash of the script, the wasm and the content), so a new build replaces the
# copy that browsers keep.
file(SHA256 "${PAGE_DIR}/index.wasm" wasm_hash)
file(SHA256 "${PAGE_DIR}/index.data" data_hash)
file(SHA256 "${PAGE_DIR}/index.js" script_hash)
string(SHA256 build "${wasm_hash}${data_hash}${script_hash}")
string(SUBSTRING "${build}" 0 16 build)
file(READ "${SOURCE_DIR}/web/service-worker.js" worker)
string(REPLACE "@TIGA_BUILD@" "${build}" worker "${worker}")
file(WRITE "${PAGE_DIR}/service-worker.js" "${worker}")
foreach(name manifest.webmanifest icon-192.png icon-512.png)
  file(COPY "${SOURCE_DIR}/web/${name}" DESTINATION "${PAGE_DIR}")
endforeach()
