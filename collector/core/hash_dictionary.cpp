#include "core/hash_dictionary.h"

namespace lorvik::collector {

uint32_t dictionary_hash(std::string_view key) {
  uint32_t h = 0;
  for (unsigned char b : key) h = h * 31u + b;
  return h;
}

int FingerID(std::string_view text) { return static_cast<int>(dictionary_hash(text) % 1000000u); }

namespace {

// Empties the filled buckets; the table keeps its size.
void clear_entries(HashDictionary& dic) {
  for (int slot : dic.filled)
    if (slot >= 0 && static_cast<std::size_t>(slot) < dic.buckets.size())
      dic.buckets[static_cast<std::size_t>(slot)].reset();
  dic.filled.clear();
  dic.used = 0;
}

}  // namespace

int Init_one_Dictionnary(HashDictionary& dic, int hashsize) {
  const std::size_t size = static_cast<std::size_t>(hashsize > 0 ? hashsize : 0);
  if (dic.buckets.size() == size) {
    clear_entries(dic);
    return 1;
  }
  dic.buckets.clear();
  dic.buckets.resize(size);
  dic.filled.clear();
  dic.used = 0;
  return 1;
}

int initdic(HashDictionary& dic, int hashsize) { return Init_one_Dictionnary(dic, hashsize); }

namespace {

// Slot holding key, or the empty slot where it would go; -1 when the key is absent and the
// dictionary has no empty slot (or the key is empty).
int probe(const HashDictionary& dic, int hashsize, std::string_view key) {
  if (key.empty() || hashsize <= 0 || static_cast<int>(dic.buckets.size()) < hashsize) return -1;
  int slot = static_cast<int>(dictionary_hash(key) % static_cast<uint32_t>(hashsize));
  for (int steps = 0; steps < hashsize; ++steps) {
    const auto& entry = dic.buckets[static_cast<std::size_t>(slot)];
    if (!entry || entry->key == key) return slot;
    slot = slot + 1 == hashsize ? 0 : slot + 1;
  }
  return -1;
}

}  // namespace

int insertdic2(HashDictionary& dic, int hashsize, std::unique_ptr<hword> entry) {
  if (!entry) return -1;
  int slot = probe(dic, hashsize, entry->key);
  if (slot < 0) return -1;
  auto& place = dic.buckets[static_cast<std::size_t>(slot)];
  if (!place) {
    place = std::move(entry);
    ++dic.used;
    dic.filled.push_back(slot);
  }
  return slot;
}

hword* insertdic(HashDictionary& dic, int hashsize, std::unique_ptr<hword> entry) {
  int slot = insertdic2(dic, hashsize, std::move(entry));
  return slot < 0 ? nullptr : dic.buckets[static_cast<std::size_t>(slot)].get();
}

int finddic2(const HashDictionary& dic, int hashsize, std::string_view key) {
  int slot = probe(dic, hashsize, key);
  if (slot < 0 || !dic.buckets[static_cast<std::size_t>(slot)]) return -1;
  return slot;
}

hword* finddic(const HashDictionary& dic, int hashsize, std::string_view key) {
  int slot = finddic2(dic, hashsize, key);
  return slot < 0 ? nullptr : dic.buckets[static_cast<std::size_t>(slot)].get();
}

int Insert_word_to_Dic(std::string_view word, HashDictionary& dic, int hashsize, const cur_value* value) {
  auto entry = std::make_unique<hword>();
  entry->key.assign(word);
  if (value) entry->value = std::make_unique<cur_value>(*value);
  return insertdic(dic, hashsize, std::move(entry)) ? 1 : 0;
}

int Insert_word_to_Dic2(std::string_view word, HashDictionary& dic, int hashsize, const cur_value* value) {
  return Insert_word_to_Dic(word, dic, hashsize, value);
}

int Insert_word_to_Dic3(std::string_view word, HashDictionary& dic, int hashsize, const cur_value* value) {
  return Insert_word_to_Dic(word, dic, hashsize, value);
}

int FreeDataDic(HashDictionary& dic, int /*hashsize*/) {
  dic.buckets.clear();
  dic.buckets.shrink_to_fit();
  dic.filled.clear();
  dic.filled.shrink_to_fit();
  dic.used = 0;
  return 1;
}

int ClearDataDic(HashDictionary& dic) {
  clear_entries(dic);
  return 1;
}

int freedic(HashDictionary& dic, int hashsize) { return FreeDataDic(dic, hashsize); }

}  // namespace lorvik::collector
