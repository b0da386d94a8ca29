# make run   set up, build and start the launcher under Wine
# make test  set up, build all three presets and run every test layer
# make build build all three presets without running tests
# make dist  build both Windows presets and pack dist/jostlebar-<version>-win64.zip and -win32.zip
SHELL := /bin/bash
PRESETS := native win64 win32

.PHONY: setup build test run bench format clean dist

setup:
	@bash tools/setup.sh

build: setup
	@for p in $(PRESETS); do \
	  cmake --preset $$p >/dev/null && cmake --build --preset $$p || exit 1; \
	done

# One ctest run over the native and the Wine test trees, so that one summary
# closes the output.
test: build
	@mkdir -p build/all
	@printf 'subdirs("%s" "%s")\n' "$(CURDIR)/build/native" "$(CURDIR)/build/win64" > build/all/CTestTestfile.cmake
	@cd build/all && ctest --output-on-failure --timeout 600 -j2

run: setup
	@cmake --preset win64 >/dev/null && cmake --build --preset win64 --target jostlebar
	@/usr/bin/python3 tools/wine/start.py build/win64

# Only the program itself: the archives need nothing of the test builds.
dist: setup
	@for p in win64 win32; do \
	  cmake --preset $$p >/dev/null && cmake --build --preset $$p --target jostlebar || exit 1; \
	done
	@/usr/bin/python3 tools/dist.py win64=build/win64 win32=build/win32

bench: build
	@bash bench/run.sh

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
