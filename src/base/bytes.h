// Little-endian records. A binary record is a struct of these field types, with static_assert-ed offsets;
// it has no padding and may lie at any address.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kestrel {

static_assert(std::endian::native == std::endian::little, "Kestrel's files and board are little-endian");

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;
using ByteSpan = std::span<uint8_t>;

// A number stored low byte first, without alignment. It reads and assigns like a T.
template <typename T>
class Little {
public:
    constexpr Little() = default;
    constexpr Little(T value) : bytes_(std::bit_cast<Storage>(value)) {}
    constexpr operator T() const { return get(); }
    constexpr T get() const { return std::bit_cast<T>(bytes_); }
    constexpr Little& operator+=(T value) { return *this = static_cast<T>(get() + value); }
    constexpr Little& operator-=(T value) { return *this = static_cast<T>(get() - value); }
    constexpr Little& operator|=(T value) { return *this = static_cast<T>(get() | value); }
    constexpr Little& operator&=(T value) { return *this = static_cast<T>(get() & value); }

private:
    using Storage = std::array<uint8_t, sizeof(T)>;
    Storage bytes_{};
};

using LeU16 = Little<uint16_t>;
using LeI16 = Little<int16_t>;
using LeU32 = Little<uint32_t>;
using LeI32 = Little<int32_t>;

template <typename T>
concept Record = std::is_trivially_copyable_v<T>;

template <Record T>
ByteView bytes_of(const T& record) {
    return {reinterpret_cast<const uint8_t*>(&record), sizeof(T)};
}

template <Record T>
ByteSpan writable_bytes_of(T& record) {
    return {reinterpret_cast<uint8_t*>(&record), sizeof(T)};
}

inline ByteView text_bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view bytes_text(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The record at `offset`, or nothing when it does not lie wholly inside the bytes.
template <Record T>
std::optional<T> read_record(ByteView bytes, std::size_t offset = 0) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return std::nullopt;
    T record;
    std::memcpy(static_cast<void*>(&record), bytes.data() + offset, sizeof(T));
    return record;
}

// False, with nothing written, when the record does not fit.
template <Record T>
bool write_record(ByteSpan bytes, std::size_t offset, const T& record) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
    std::memcpy(bytes.data() + offset, &record, sizeof(T));
    return true;
}

inline void append_bytes(Bytes& bytes, ByteView more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

template <Record T>
void append_record(Bytes& bytes, const T& record) {
    append_bytes(bytes, bytes_of(record));
}

// The text of a fixed field, up to its first NUL.
inline std::string_view field_text(std::span<const char> field) {
    return {field.begin(), std::find(field.begin(), field.end(), '\0')};
}

// Fills a fixed field with as much of the text as fits, then with `padding`.
inline void set_field_text(std::span<char> field, std::string_view text, char padding = '\0') {
    std::fill(std::copy_n(text.begin(), std::min(text.size(), field.size()), field.begin()), field.end(),
              padding);
}

// For counts that are not negative.
template <typename T>
constexpr T divide_rounding_up(T count, std::type_identity_t<T> unit) {
    return (count + unit - 1) / unit;
}

template <typename T>
constexpr T round_up(T count, std::type_identity_t<T> unit) {
    return divide_rounding_up(count, unit) * unit;
}

}  // namespace kestrel
