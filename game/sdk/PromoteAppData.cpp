/*
 * Fetches a promotion entry's texts from the library by id, and opens the entry. The getters all
 * go through Read and differ only in the entry point they hand it.
 */
#include "game/sdk/PromoteAppData.h"

#include <array>
#include <cstring>

#include "game/sdk/QoGames_c.h"

namespace vexo {
namespace {

template <class Entry>
std::string Read(Entry& entry, int32_t id) {
    // Zeroed, so an entry point that writes nothing yields an empty string.
    std::array<char, 256> buffer{};
    entry(id, buffer.data(), static_cast<int32_t>(buffer.size()));
    return std::string(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
}

}  // namespace

std::string PromoteAppData::getTitle() {
    return Read(QoGames_c::Vexo_Games_getPromoteAppTitle, id);
}
std::string PromoteAppData::getDesc() {
    return Read(QoGames_c::Vexo_Games_getPromoteAppDesc, id);
}
std::string PromoteAppData::getPosition() {
    return Read(QoGames_c::Vexo_Games_getPromoteAppPosition, id);
}
std::string PromoteAppData::getIconUrl() {
    return Read(QoGames_c::Vexo_Games_getPromoteAppIconUrl, id);
}
bool PromoteAppData::open() {
    // A call without a result counts as 0, so open reports false.
    return QoGames_c::Vexo_Games_openPromoteApp(id).value_or(0) != 0;
}

}  // namespace vexo
