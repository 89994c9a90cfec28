/*
 * Supplies what the engine needs to know about this particular game: its names, icon, reference
 * size, world camera and the wording of the engine's log lines. The engine identifies a line by
 * its EngineText key, so the wording can change here without touching engine code.
 */
#include "board/RealityPhoneValue.h"
#include "engine/AppConfig.h"

namespace {

// The engine's log lines in the game's log language.
EngineTextTable EngineLines() {
    // The numbers in braces are argument positions, so a line may repeat one, as the seed line
    // does with {0}. Keep the positions when rewording.
    return {
        {EngineText::seedForRun, "随机种子：{0}（--seed {0} 可重现本局）"},
        {EngineText::storeUnusable, "偏好存储无法使用，本次运行不会保存进度：{0}：{1}"},
        {EngineText::storeUnusableWhy, "偏好存储无法使用，本次运行不会保存进度：{0}"},
        {EngineText::storeNowhere, "没有可保存进度的位置（HOME 与 XDG_DATA_HOME 均未设置）"},
        {EngineText::storeDamagedMoved, "偏好存储已损坏（{0}），原文件已移至：{1}"},
        {EngineText::storeJournalKept, "偏好存储的日志未能并入文件：{0}"},
        {EngineText::storeCannotWrite, "偏好存储无法写入，本次运行不再保存进度：{0}：{1}"},
        {EngineText::storeCompanionKept, "无法移走 {0}：{1}"},
        {EngineText::storedValueNote, "存档中 {0} {1}"},
        {EngineText::storedWrongType, "的值是{0}，不是 {1}，改用 {2}"},
        {EngineText::valueInteger, "整数 {0}"},
        {EngineText::valueDecimal, "小数 {0}"},
        {EngineText::valueText, "文字 {0}"},
        {EngineText::valueBlob, "二进制数据"},
        {EngineText::valueNull, "空值"},
        {EngineText::typeInteger32, "32 位整数"},
        {EngineText::typeDecimal, "小数"},
        {EngineText::typeText, "文字"},
    };
}

}  // namespace

AppConfig GameAppConfig() {
    // Designated initializers must follow the order in which AppConfig declares its fields.
    return {.name = "twintiles",
            .windowTitle = "连连看 Twin Tiles",
            .windowIcon = "UI/app_icon.png",  // the page's own icon (tools/web/make_icons.py)
            .referenceSize = {RealityPhoneValue::standardWidth, RealityPhoneValue::standardHeight},
            .worldCamera = "GameCamera",
            .texts = EngineLines()};
}
