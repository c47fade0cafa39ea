// Shared test helpers live in headers; this keeps the support library non-empty.
#include "support/recorder.h"
