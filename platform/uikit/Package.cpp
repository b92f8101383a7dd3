#include "platform/uikit/Package.h"
