/*
 * Names the combo chain's states; ComboManager::Step turns sucess into start and faild into
 * noSelect.
 */
#pragma once
enum class ComboState { noSelect = 0, start = 1, sucess = 2, faild = 3 };
