// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#pragma once

// Fontconfig keeps its configuration until the process ends, which
// LeakSanitizer reports as leaks. Read by LeakSanitizer at start-up in
// sanitizer builds and unused otherwise; include this in exactly one source
// file of each program that draws text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
