# The README's commands. `make play` and `make test` install what is missing, build, then play or test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps build-release build-dev clean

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

clean:
	rm -rf build
