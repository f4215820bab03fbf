#pragma once

#include <tuple>

namespace engine::json {

// One named member of a record. A record lists its fields once, in the order they are written,
// so the writer, the reader and the stored files never disagree about names or order.
template <class C, class M>
struct Field {
    const char* name;
    M C::*member;
};

template <class C, class M>
Field(const char*, M C::*) -> Field<C, M>;

// The field list of a record: `static constexpr auto kFields = Fields(Field{...}, ...);`
template <class... F>
constexpr std::tuple<F...> Fields(F... fields) {
    return std::tuple<F...>{fields...};
}

}  // namespace engine::json
