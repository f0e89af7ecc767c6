// Persistent preferences, integers and 32-bit reals: one small file in the data folder, read at
// start and written whole and atomically (temporary file, flush, rename) on every change. An
// unreadable or corrupt file reads as empty and is replaced whole by the next write. Reals are
// kept exactly (nine significant digits give back the same float). A file without reals is
// written in the first format, which every release reads; reals need the second.
#pragma once
#include <map>
#include <string>

namespace engine {

class Preferences {
public:
    explicit Preferences(std::string filePath);

    bool hasKey(const std::string& key) const { return values_.count(key) != 0 || reals_.count(key) != 0; }
    int getInt(const std::string& key, int fallback = 0) const;
    // Returns false (and logs) when the file could not be written; the value is kept in memory.
    bool setInt(const std::string& key, int value);
    // A real read back is the float stored, bit for bit; an integer key reads as its value.
    float getFloat(const std::string& key, float fallback = 0) const;
    bool setFloat(const std::string& key, float value);
    bool deleteKey(const std::string& key);
    const std::string& path() const { return path_; }

private:
    bool save() const;
    std::string path_;
    std::map<std::string, int> values_;
    std::map<std::string, float> reals_;
};

}  // namespace engine
