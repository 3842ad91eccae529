// String-keyed hash dictionary: a fixed number of slots, open addressing with linear probing,
// hash h = h * 31 + byte. Used for duplicate detection and for the sentiment words.
// A full dictionary refuses new keys (callers treat them as not stored).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lorvik::collector {

struct cur_value {
  int32_t number = 0;
  double weight = 0.0;
  int16_t flag1 = 0;
  int16_t flag2 = 0;
};

struct hword {
  std::string key;
  std::unique_ptr<cur_value> value;  // may be null
};

struct HashDictionary {
  std::vector<std::unique_ptr<hword>> buckets;  // not "slots": that word is a macro in Qt code
  int used = 0;
  // The indexes of the buckets that hold an entry, so clearing a dictionary that is used again
  // (the duplicate check of every engine run) touches those and keeps the bucket table.
  std::vector<int> filled;
};

// h = h * 31 + byte over the key, 32-bit unsigned.
uint32_t dictionary_hash(std::string_view key);
// Title fingerprint: the same hash reduced mod 1,000,000.
int FingerID(std::string_view text);

int Init_one_Dictionnary(HashDictionary& dic, int hashsize);  // -> 1
int initdic(HashDictionary& dic, int hashsize);               // clears every slot -> 1
// The entry that now holds the key: the present one (the new entry is dropped) or the new one;
// null for an empty key or a full dictionary.
hword* insertdic(HashDictionary& dic, int hashsize, std::unique_ptr<hword> entry);
// Slot number instead of the entry; -1 when refused.
int insertdic2(HashDictionary& dic, int hashsize, std::unique_ptr<hword> entry);
hword* finddic(const HashDictionary& dic, int hashsize, std::string_view key);
int finddic2(const HashDictionary& dic, int hashsize, std::string_view key);
// Makes an entry with copies of word and value and inserts it: 1 when the key is now present
// (stored or already there), 0 when it could not be stored.
int Insert_word_to_Dic(std::string_view word, HashDictionary& dic, int hashsize, const cur_value* value);
int Insert_word_to_Dic2(std::string_view word, HashDictionary& dic, int hashsize, const cur_value* value);
int Insert_word_to_Dic3(std::string_view word, HashDictionary& dic, int hashsize, const cur_value* value);
int FreeDataDic(HashDictionary& dic, int hashsize);  // frees every entry and the slots -> 1
// Frees every entry and keeps the slots, for a dictionary that is filled again soon. -> 1
int ClearDataDic(HashDictionary& dic);
int freedic(HashDictionary& dic, int hashsize);

}  // namespace lorvik::collector
