#include "LinePrinter"

void printFromSecondUnit()
{
    println("consumer: second unit");
}
