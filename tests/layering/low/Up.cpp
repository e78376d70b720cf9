// The lower library reaching up: the include the layering check must reject.
#include "high/High.h"

int Up() {
    return High();
}
