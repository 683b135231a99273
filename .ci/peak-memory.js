// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0
//
// Loaded with node --require before a program: writes its peak resident
// memory in KiB, as Node.js counts it as the process exits, to the file that
// PEAK_MEMORY_FILE names (the program may have closed its standard streams).
process.on('exit', () => {
    const peak = process.resourceUsage().maxRSS;
    require('fs').writeFileSync(process.env.PEAK_MEMORY_FILE, `${peak}\n`);
});
