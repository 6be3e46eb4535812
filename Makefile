# make test: set up a fresh Debian machine (as root), build and run every test.
# make run:  build and start the editor in a Wine prefix of its own, then
#            print its exit code.
# make run-check: make run with the editor checked (staves drawn) and
#            closed by a test beside it; not part of make test.
# make bench: build the benchmarks and run each under Wine (on a virtual
#            display: the start-up benchmark shows windows).
# make fuzz: every reader over FUZZ_INPUTS damaged files; prints the table
#            (also to BUILD/fuzz-run/fuzz-table.txt). Runs in a Wine prefix
#            of its own, so it can run beside make test.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
XVFB = xvfb-run -a -s "-screen 0 1280x1024x24"

.PHONY: all setup configure build prefix test run run-check bench fuzz clean
FUZZ_INPUTS ?= 100000

all: build

setup:
	sh tools/setup-host.sh

$(BUILD)/build.ninja:
	cmake -G Ninja -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake $(CMAKE_FLAGS)

configure: setup $(BUILD)/build.ninja

# The build runs our data generators under Wine, so the prefix comes first.
build: prefix
	cmake --build $(BUILD)

prefix: configure
	$(XVFB) sh tools/setup-prefix.sh $(BUILD)

test: build
	$(XVFB) sh tools/run-tests.sh $(BUILD)

run: build
	sh tools/run-editor.sh $(BUILD)

run-check: build
	sh tools/check-run.sh $(BUILD)

# Benchmarks are left out of the default build and of ctest. The start-up
# benchmark runs the staged editor, so the whole build comes first.
bench: build
	cmake --build $(BUILD) --target benchmarks
	$(XVFB) sh -c 'for b in $(BUILD)/bench/*_bench.exe; do $(BUILD)/wine-run "$$b" || exit 1; done'

fuzz: prefix
	cmake --build $(BUILD) --target test_fuzz
	sh tools/fuzz-run.sh $(BUILD) $(FUZZ_INPUTS)

clean:
	rm -rf $(BUILD)
