// Tests only: the file steps a test can make fail the way a full disk or a refusing system does,
// so that what a failure leaves behind can be checked without a real full disk.
#pragma once

#include <functional>
#include <string>

namespace orvanta::engine::fs {

enum class FileStep { createFolder, temporary, write, flush, rename, link, copy };

// Asked before each step with the path it works on: a non-zero system error number (ENOSPC, EACCES)
// makes the step fail with it. An empty function ends the faults.
using FileFault = std::function<int(FileStep, const std::string& path)>;
void setFileFaultForTests(FileFault fault);

// The platform layer's side: the error number to fail the step with, 0 to go on.
int injectedFault(FileStep step, const std::string& path);

}  // namespace orvanta::engine::fs
