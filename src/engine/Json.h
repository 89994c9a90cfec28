#pragma once
// Reads the text of a JSON array of objects into a list of records, filling members by key name.
//
//   static const JsonFields<Mode> fields{{"playMode", &Mode::playMode}, {"name", &Mode::name}};
//   std::vector<Mode> modes = fields.Read(text);   // throws JsonError
//
// Every listed key must be present with a value of the member's type; other keys are ignored.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// Malformed text or a record that does not fit. The message names the record index (counted
// from 0, as in the array) and the key, e.g. `record 3: key "time": expected an integer, got
// string`.
class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace json_detail {

// A parsed array of objects with typed reads by record index and key.
class RecordArray {
  public:
    explicit RecordArray(std::string_view text);
    ~RecordArray();
    RecordArray(RecordArray&&) noexcept;
    RecordArray& operator=(RecordArray&&) noexcept;

    std::size_t size() const;
    int ReadInt(std::size_t index, std::string_view key) const;
    double ReadDouble(std::size_t index, std::string_view key) const;
    std::string ReadString(std::size_t index, std::string_view key) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace json_detail

template <class T>
class JsonFields {
  public:
    using Member = std::variant<int T::*, double T::*, std::string T::*>;
    struct Field {
        std::string key;
        Member member;
    };

    JsonFields(std::initializer_list<Field> fields) : fields_(fields) {}

    std::vector<T> Read(std::string_view text) const {
        json_detail::RecordArray array(text);
        std::vector<T> records(array.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            for (const Field& f : fields_) Fill(array, i, f, records[i]);
        }
        return records;
    }

  private:
    static void Fill(const json_detail::RecordArray& array, std::size_t i, const Field& f,
                     T& record) {
        std::visit(
            [&](auto member) {
                using V = std::remove_reference_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<V, int>)
                    record.*member = array.ReadInt(i, f.key);
                else if constexpr (std::is_same_v<V, double>)
                    record.*member = array.ReadDouble(i, f.key);
                else
                    record.*member = array.ReadString(i, f.key);
            },
            f.member);
    }

    std::vector<Field> fields_;
};
