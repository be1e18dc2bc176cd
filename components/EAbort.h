// The silent error: raised to leave a handler without showing anything.
// The error guard swallows it and every class derived from it.
#pragma once

#include "conversion/Exceptions.h"

class EAbort : public conversor::Exception {
public:
    EAbort() : conversor::Exception("Operation aborted") {}
    using conversor::Exception::Exception;
};
