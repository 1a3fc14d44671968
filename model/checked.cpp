/*
 * Turns an overflow report into a thrown std::overflow_error carrying the given text.
 */
#include "checked.h"

void ThrowOverflow(const char *what)
{
    throw std::overflow_error(what);
}
