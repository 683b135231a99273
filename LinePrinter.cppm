// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// The module LinePrinter: import LinePrinter; gives the header's println, so
// that units that import it and units that include the header share one
// println, and so one lock.

module;
#include "LinePrinter"
export module LinePrinter;
export using ::println;
