/*
 * Builds the texts that stand for stored item bytes, in two kinds of list. In the stat boost,
 * status and icon lists the position stands for a whole value; in the flag, equip and effect lists
 * it stands for one bit. Position is the only link between text and byte, so inserting, removing
 * or reordering an entry changes the meaning of those after it. Each call builds a new list, so
 * callers may change theirs freely.
 */
#include "ItemEntryTexts.h"

#include "ItemTable.h"

namespace mirelle {

// The literal entries cover the values 0 to 20.
QStringList StatBoostEntries() {
    QStringList entries{
        "Nothing",
        "Speed +1",
        "Hit +2",
        "Strength +2",
        "Stamina +2",
        "Magic +2",
        "Protect against all ailments",
        "Speed +3",
        "Hit +10",
        "Strength +6",
        "Magic +6",
        "Magic Defense +10",
        "Strength +4",
        "Speed +2",
        "Unknown",
        "Stamina +6",
        "Magic +4",
        "Magic Defense +12",
        "Magic +5, Magic Defense +5",
        "Strength +10, Stamina +10",
        "Magic Defense +5",
    };
    // The size before each append is the value the new entry will stand for, so the loop fills 21
    // to 255 and gives 128 its own text.
    while (entries.size() < 256)
        entries.append(entries.size() == 128 ? "Always Evade" : "Undocumented / Unknown");
    return entries;
}

// Some texts occur more than once, such as "Chaos" for weapons at 41 and 46, so a code can't be
// found again from its text. The spelling is part of what the user sees.
QStringList StatusEntries() {
    return {
        "no ailiment",
        "slightly more damage to dinosaurs",
        "varying damage",
        "Unknown",
        "Unknown",
        "Unknown",
        "slightly more than normal damage",
        "slightly less than normal damgae",
        "slightly less than normal damage",
        "Unknown",
        "Unknown",
        "Unknown",
        "150% damage vs magical (half again) - weapon",
        "200% damage vs magical (double) - weapon",
        "% damage (high) can't do a critical blow - weapon",
        "slightly lower than normal damage",
        "really low damage (same as below?)",
        "really low damage (higher than previous?)",
        "really low damage (higher than previous?)",
        "really low damgae (higher than previous?)",
        "really low damage",
        "Unknown",
        "raises attack power when allies are dead - weapon",
        "freezes game--do not use!",
        "varying damage",
        "damage based on 1's digit in HP - weapon",
        "absorb 50% damage vs lightning - armor",
        "absorb 50% damage vs shadow - armor",
        "absorb 50% damage vs water - armor",
        "absorb 50% damage vs fire - armor",
        "varying damage - weapon",
        "absorb lightning - armor",
        "absorb shadow - armor",
        "absorb water - armor",
        "absorb fire - armor",
        "kamakazi attack - weapon",
        "always miss, 0 damage - weapon",
        "instant death - weapon",
        "\"Stop\" - weapon",
        "\"Slow\" - weapon",
        "\"Stop\" on machines - weapon",
        "\"Chaos\" - weapon",
        "prevents \"Chaos\" - armor",
        "prevents \"Lock\" - armor",
        "prevents \"Slow\" and \"Stop\" - armor",
        "protect from all status ailments - armor",
        "\"Chaos\" - weapon",
        "4x damage on critical hit - weapon",
        "Unknown - weapon/armor",
        "\"Shell\" - armor",
        "\"Chaos\" - armor",
        "\"Haste\" - armor",
        "more damage vs Unknown race - weapon",
        "Unknown - weapon/armor",
        "\"Poison\" - weapon",
        "\"Sleep\" - weapon",
        "9999 damage on critical attack - weapon",
    };
}

// Entry n stands for code 31 + n, so "Gun" at entry 3 is code 34. The length must stay equal to
// IconEntryCount in ItemTable.h.
QStringList IconEntries() {
    return {"Nothing", "Blade",  "Bow",    "Gun",   "Arm",      "Sword",
            "Fist",    "Scythe", "Helmet", "Armor", "Accessory"};
}

// A byte of 10 has bits 1 and 3 set and so means "Usable in Menu" and "Key Item".
QStringList SecondaryFlagEntries() {
    return {"Unknown 5",      "Usable in Menu", "Can't be Sold", "Key Item",
            "Anti NewGame +", "Unknown 6",      "Unknown 7",     "Usable in Battle"};
}

// Bit 0 belongs to no name, so the names start at bit 1: a byte of 6 stands for Wystan and Korrin.
QStringList EquipEntries() {
    return {"Ignored", "Wystan", "Korrin", "Ilsen", "Brannock", "Dorrit", "Quenna", "Tavish"};
}

// Bits 5 and 6 are the percent-style effects here: 96 is "Effects MP" with "Counter Attack %".
QStringList Effects1Entries() {
    return {"Turns EXP into Gil", "Unknown",          "Unknown", "Unknown", "Unknown",
            "Effects MP",         "Counter Attack %", "Unknown"};
}

// The same bit differs from the first effects list: bit 6 is "Effects Stats" here.
QStringList Effects2Entries() {
    return {"Unknown",    "Unknown", "Unknown",       "Unknown",
            "Effects HP", "Unknown", "Effects Stats", "Effects in Battle"};
}

// Code 56 gives the last known text and 57 the filler. The bound check keeps larger codes from
// indexing past the list.
QString StatusText(quint8 code) {
    const QStringList entries = StatusEntries();
    return code < entries.size() ? entries[code] : QString::fromLatin1(StatusFillerEntry);
}

} // namespace mirelle
