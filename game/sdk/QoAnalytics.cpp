/*
 * Passes usage statistics to the library, one entry point per operation. Overloads such as the two
 * pay forms go to separately named entry points. Simple calls only convert their text to C
 * strings; events with attributes first copy them into a native map that lives for that one call.
 * No state is kept between calls.
 */
#include "game/sdk/QoAnalytics.h"

#include "game/sdk/CMap_c.h"
#include "game/sdk/QoAnalytics_c.h"

namespace vexo {
namespace {

// A native string map holding the attributes for one call, freed when the call is over.
class NativeMap {
public:
    // A missing result and a null handle are treated alike: the handle stays null, no pair is
    // copied, and the destructor has nothing to free. Callers must therefore check Handle() before
    // using it.
    explicit NativeMap(const QoAnalytics::Attributes& attributes)
        : m_handle(CMap_c::vexo_cmap_init_str_str().value_or(nullptr)) {
        if (!m_handle) return;
        for (const auto& [key, value] : attributes)
            CMap_c::vexo_cmap_setValue_str_str(m_handle, key.c_str(), value.c_str());
    }
    ~NativeMap() {
        if (m_handle) CMap_c::vexo_cmap_cleanup(m_handle);
    }
    // The destructor frees the handle, so a copy would free the same map a second time.
    NativeMap(const NativeMap&) = delete;
    NativeMap& operator=(const NativeMap&) = delete;

    CMap_c::CMap Handle() const { return m_handle; }

private:
    CMap_c::CMap m_handle;
};

}  // namespace

void QoAnalytics::profileSignIn(std::string_view uid) {
    QoAnalytics_c::Vexo_Analytics_profileSignIn(CString(uid));
}
void QoAnalytics::profileSignIn(std::string_view provider, std::string_view uid) {
    QoAnalytics_c::Vexo_Analytics_profileSignIn2(CString(provider), CString(uid));
}
void QoAnalytics::profileSignOff() {
    QoAnalytics_c::Vexo_Analytics_profileSignOff();
}
void QoAnalytics::setPlayerLevel(int32_t level) {
    QoAnalytics_c::Vexo_Analytics_setPlayerLevel(level);
}
// This form takes a coin amount and the next one an item with number and price; the argument list
// picks the entry point.
void QoAnalytics::pay(int32_t money, double coin, std::string_view payType) {
    QoAnalytics_c::Vexo_Analytics_pay(money, coin, CString(payType));
}
void QoAnalytics::pay(int32_t money, std::string_view item, int32_t number, double price,
                      std::string_view payType) {
    QoAnalytics_c::Vexo_Analytics_pay2(money, CString(item), number, price, CString(payType));
}
void QoAnalytics::buy(std::string_view item, int32_t number, double price) {
    QoAnalytics_c::Vexo_Analytics_buy(CString(item), number, price);
}
void QoAnalytics::use(std::string_view item, int32_t number, double price) {
    QoAnalytics_c::Vexo_Analytics_use(CString(item), number, price);
}
void QoAnalytics::bonus(double coin, int32_t trigger) {
    QoAnalytics_c::Vexo_Analytics_bonus(coin, trigger);
}
void QoAnalytics::bonus(std::string_view item, int32_t number, double price, int32_t trigger) {
    QoAnalytics_c::Vexo_Analytics_bonus2(CString(item), number, price, trigger);
}
void QoAnalytics::startLevel(std::string_view level) {
    QoAnalytics_c::Vexo_Analytics_startLevel(CString(level));
}
// Level and score are passed on as text, without being parsed or checked.
void QoAnalytics::finishLevel(std::string_view level, std::string_view score) {
    QoAnalytics_c::Vexo_Analytics_finishLevel(CString(level), CString(score));
}
void QoAnalytics::failLevel(std::string_view level, std::string_view score) {
    QoAnalytics_c::Vexo_Analytics_failLevel(CString(level), CString(score));
}
void QoAnalytics::eventNum(std::string_view eventId) {
    QoAnalytics_c::Vexo_Analytics_event(CString(eventId));
}
void QoAnalytics::eventNum(std::string_view eventId, std::string_view label) {
    QoAnalytics_c::Vexo_Analytics_event2(CString(eventId), CString(label));
}
void QoAnalytics::eventNum(std::string_view eventId, const Attributes& attributes) {
    // The local map is destroyed when the function returns, after the event call, so its handle
    // stays valid throughout that call.
    const NativeMap map(attributes);
    if (!map.Handle()) return;  // no map, no event: the call failed at its first step
    QoAnalytics_c::Vexo_Analytics_event3(CString(eventId), map.Handle());
}
void QoAnalytics::eventValue(std::string_view eventId, const Attributes& attributes,
                             int32_t duration) {
    const NativeMap map(attributes);
    // Only a failed map stops the event. Empty attributes still create a map, so the event goes
    // out with no pairs in it.
    if (!map.Handle()) return;
    QoAnalytics_c::Vexo_Analytics_event4(CString(eventId), map.Handle(), duration);
}

}  // namespace vexo
