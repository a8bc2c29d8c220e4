# Vantrel Designer: the two everyday commands are `make run` and `make test`.
JOBS    ?= $(shell nproc 2>/dev/null || echo 4)
ARGS    ?=
CMAKE   := cmake -G Ninja
WERROR  := $(if $(filter true,$(CI)),-DVTR_WERROR=ON,)

.PHONY: run test test-asan bench build deps clean

deps:
	@scripts/install-deps

build/release/build.ninja: | deps
	$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=Release $(WERROR)

build/test/build.ninja: | deps
	$(CMAKE) -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR)

build/asan/build.ninja: | deps
	$(CMAKE) -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DVTR_SANITIZE=ON $(WERROR)

build: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/app/vantrel $(ARGS)

test: deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

test-asan: deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	@set -e; for b in build/release/bench/bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; "$$b"; done

clean:
	rm -rf build
