// Included first and alone, so that this file only compiles if the header
// brings in everything it needs.
#include "LinePrinter"

void printFromOtherUnit(const std::string &text)
{
    println(text);
}
