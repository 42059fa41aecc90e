# The README's commands. `make play` and `make test` install what is missing, build, then play or test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps deps-web build-release build-dev web play-web test-web fuzz clean

play: build-release
	./build/release/tiga

# Every test: the desktop's suites and scenarios, then the browser build's (scenarios under node, the page
# in headless Chromium).
test: build-dev
	ctest --preset dev -j $(JOBS)
	$(MAKE) --no-print-directory test-web

deps:
	./scripts/deps.sh

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target tiga

build-dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

deps-web:
	./scripts/deps.sh web

# The game for the browser in build/web/: index.html, its script and wasm, the packed content, the
# manifest and the service worker. The libraries it needs are built once, under build/web-deps/.
web: deps-web
	./scripts/web_deps.sh
	. scripts/web_env.sh && cmake --preset wasm >/dev/null && cmake --build --preset wasm -j $(JOBS)

# Serves build/web/ on 127.0.0.1 and says the address; Ctrl+C stops it.
play-web: web
	node scripts/serve_web.mjs build/web

# The browser build's tests: every scenario on the wasm under node, then the page in headless Chromium
# (it draws its reference picture with the desktop build).
test-web: web build-dev
	. scripts/web_env.sh && ctest --preset wasm -j $(JOBS)
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node tests/web/page_test.mjs

# Builds the fuzz targets in build/fuzz and runs each for FUZZ_SECONDS (60), or only those FUZZ_TARGETS
# names (docs/fuzzing.md); a finding fails.
fuzz: deps
	FUZZ_SECONDS=$(or $(FUZZ_SECONDS),60) FUZZ_TARGETS="$(FUZZ_TARGETS)" JOBS=$(JOBS) ./scripts/fuzz.sh

clean:
	rm -rf build

# Builds the dev build and plays each game like a restless child, three seeds of SOAK_SECONDS (600) of
# game time each, several at once (docs/soak.md); a finding fails.
.PHONY: soak
soak: deps
	SOAK_SECONDS=$(or $(SOAK_SECONDS),600) JOBS=$(JOBS) ./scripts/soak.sh
