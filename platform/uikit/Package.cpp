#include "platform/uikit/UIPackage.h"
