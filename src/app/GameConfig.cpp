#include "board/RealityPhoneValue.h"
#include "engine/AppConfig.h"

AppConfig GameAppConfig() {
    return {.name = "twintiles",
            .windowTitle = "连连看 Twin Tiles",
            .referenceSize = {RealityPhoneValue::standardWidth, RealityPhoneValue::standardHeight},
            .worldCamera = "GameCamera"};
}
