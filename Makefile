# The README's commands. `make play` and `make test` install what is missing, build, then play or test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps build-release build-dev fuzz clean

play: build-release
	./build/release/tiga

test: build-dev
	ctest --preset dev -j $(JOBS)

deps:
	./scripts/deps.sh

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target tiga

build-dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

# Builds the question document fuzzer in build/fuzz and runs it for FUZZ_SECONDS (60); a finding fails.
fuzz: deps
	FUZZ_SECONDS=$(or $(FUZZ_SECONDS),60) JOBS=$(JOBS) ./scripts/fuzz.sh

clean:
	rm -rf build
