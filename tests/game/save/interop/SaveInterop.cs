// An independent writer and reader of the game's save file for the interop tests: the save record
// classes exactly as the game declares them, serialized with the platform's BinaryFormatter.
//
//   mono Assembly-CSharp.exe write <record.txt> <savedata.dat>   builds the record the text describes
//   mono Assembly-CSharp.exe dump <savedata.dat>                  prints the record in the same text
//
// The text has one "name=value" line per field in declaration order. Lists are "null" or
// "list <capacity> <version> [items]", with level items as "highscore:stars:bonus". Compiled as
// Assembly-CSharp so that the library name in the stream is the game's.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Assets.Scripts.Game
{
    [Serializable]
    public class Settings
    {
        public bool sfxOn = true;
        public bool musicOn = true;
        public bool vibration = true;
        public int graphicsQuality = 0;
    }

    [Serializable]
    public class LevelSaveData
    {
        public int highscore;
        public int stars;
        public bool bonusLevelUnlocked;
    }

    [Serializable]
    public class SaveData
    {
        public int m_levelIndex;
        public int m_numCompletedLevels;
        public Settings m_settings = new Settings();
        public bool m_hasSeenPrivacyPolicy;
        public bool m_hasConsentAnalytics;
        public bool m_hasConsentAdvertising;
        public int m_levelCount = 1;
        public int m_gameplayStartCount;
        public long m_coins;
        public List<int> m_unlockedSkinIndices;
        public int m_equippedCharacterSkin;
        public List<int> m_skinRVWatchCounts;
        public bool m_hasSeenReviewPrompt;
        public List<LevelSaveData> m_levels;
        public long m_timeLastDailyRewardUnlocked;
        public int m_dailyRewardStartIndex;
        public int m_dailyRewardCount;
        public long m_timeLastDailyRewardRV;
        public int m_equippedArrowSkin;
        public long m_leaderboardTotalScore;
    }
}

namespace SaveInterop
{
    using Assets.Scripts.Game;

    static class Program
    {
        static int Main(string[] args)
        {
            try
            {
                if (args.Length == 3 && args[0] == "write")
                {
                    SaveData data = Parse(File.ReadAllLines(args[1]));
                    using (FileStream file = File.Create(args[2]))
                    {
                        new BinaryFormatter().Serialize(file, data);
                    }
                    return 0;
                }
                if (args.Length == 2 && args[0] == "dump")
                {
                    using (FileStream file = File.OpenRead(args[1]))
                    {
                        Console.Out.Write(Print((SaveData)new BinaryFormatter().Deserialize(file)));
                    }
                    return 0;
                }
                Console.Error.WriteLine("usage: write <record.txt> <savedata.dat> | dump <savedata.dat>");
                return 2;
            }
            catch (Exception e)
            {
                Console.Error.WriteLine(e.ToString());
                return 1;
            }
        }

        static string Bool(bool value) { return value ? "true" : "false"; }

        static string Print(SaveData d)
        {
            var text = new StringBuilder();
            Action<string, object> line = (name, value) => text.Append(name).Append('=').Append(
                Convert.ToString(value, CultureInfo.InvariantCulture)).Append('\n');
            line("m_levelIndex", d.m_levelIndex);
            line("m_numCompletedLevels", d.m_numCompletedLevels);
            line("m_settings.sfxOn", Bool(d.m_settings.sfxOn));
            line("m_settings.musicOn", Bool(d.m_settings.musicOn));
            line("m_settings.vibration", Bool(d.m_settings.vibration));
            line("m_settings.graphicsQuality", d.m_settings.graphicsQuality);
            line("m_hasSeenPrivacyPolicy", Bool(d.m_hasSeenPrivacyPolicy));
            line("m_hasConsentAnalytics", Bool(d.m_hasConsentAnalytics));
            line("m_hasConsentAdvertising", Bool(d.m_hasConsentAdvertising));
            line("m_levelCount", d.m_levelCount);
            line("m_gameplayStartCount", d.m_gameplayStartCount);
            line("m_coins", d.m_coins);
            line("m_unlockedSkinIndices", PrintList(d.m_unlockedSkinIndices));
            line("m_equippedCharacterSkin", d.m_equippedCharacterSkin);
            line("m_skinRVWatchCounts", PrintList(d.m_skinRVWatchCounts));
            line("m_hasSeenReviewPrompt", Bool(d.m_hasSeenReviewPrompt));
            line("m_levels", PrintLevels(d.m_levels));
            line("m_timeLastDailyRewardUnlocked", d.m_timeLastDailyRewardUnlocked);
            line("m_dailyRewardStartIndex", d.m_dailyRewardStartIndex);
            line("m_dailyRewardCount", d.m_dailyRewardCount);
            line("m_timeLastDailyRewardRV", d.m_timeLastDailyRewardRV);
            line("m_equippedArrowSkin", d.m_equippedArrowSkin);
            line("m_leaderboardTotalScore", d.m_leaderboardTotalScore);
            return text.ToString();
        }

        static string PrintList(List<int> list)
        {
            return PrintItems(list, item => item.ToString(CultureInfo.InvariantCulture));
        }

        static string PrintLevels(List<LevelSaveData> list)
        {
            return PrintItems(list, item => item == null ? "null" : string.Format(CultureInfo.InvariantCulture,
                "{0}:{1}:{2}", item.highscore, item.stars, Bool(item.bonusLevelUnlocked)));
        }

        static string PrintItems<T>(List<T> list, Func<T, string> print)
        {
            if (list == null)
            {
                return "null";
            }
            var items = new List<string>();
            foreach (T item in list)
            {
                items.Add(print(item));
            }
            FieldInfo version = typeof(List<T>).GetField("_version", BindingFlags.NonPublic | BindingFlags.Instance);
            return string.Format(CultureInfo.InvariantCulture, "list {0} {1} [{2}]", list.Capacity,
                                 version.GetValue(list), string.Join(",", items));
        }

        static SaveData Parse(string[] lines)
        {
            var values = new Dictionary<string, string>();
            foreach (string line in lines)
            {
                int equals = line.IndexOf('=');
                if (equals > 0)
                {
                    values[line.Substring(0, equals)] = line.Substring(equals + 1);
                }
            }
            Func<string, int> i32 = name => int.Parse(values[name], CultureInfo.InvariantCulture);
            Func<string, long> i64 = name => long.Parse(values[name], CultureInfo.InvariantCulture);
            Func<string, bool> flag = name => values[name] == "true";
            var d = new SaveData();
            d.m_levelIndex = i32("m_levelIndex");
            d.m_numCompletedLevels = i32("m_numCompletedLevels");
            d.m_settings.sfxOn = flag("m_settings.sfxOn");
            d.m_settings.musicOn = flag("m_settings.musicOn");
            d.m_settings.vibration = flag("m_settings.vibration");
            d.m_settings.graphicsQuality = i32("m_settings.graphicsQuality");
            d.m_hasSeenPrivacyPolicy = flag("m_hasSeenPrivacyPolicy");
            d.m_hasConsentAnalytics = flag("m_hasConsentAnalytics");
            d.m_hasConsentAdvertising = flag("m_hasConsentAdvertising");
            d.m_levelCount = i32("m_levelCount");
            d.m_gameplayStartCount = i32("m_gameplayStartCount");
            d.m_coins = i64("m_coins");
            d.m_unlockedSkinIndices = ParseList(values["m_unlockedSkinIndices"]);
            d.m_equippedCharacterSkin = i32("m_equippedCharacterSkin");
            d.m_skinRVWatchCounts = ParseList(values["m_skinRVWatchCounts"]);
            d.m_hasSeenReviewPrompt = flag("m_hasSeenReviewPrompt");
            d.m_levels = ParseLevels(values["m_levels"]);
            d.m_timeLastDailyRewardUnlocked = i64("m_timeLastDailyRewardUnlocked");
            d.m_dailyRewardStartIndex = i32("m_dailyRewardStartIndex");
            d.m_dailyRewardCount = i32("m_dailyRewardCount");
            d.m_timeLastDailyRewardRV = i64("m_timeLastDailyRewardRV");
            d.m_equippedArrowSkin = i32("m_equippedArrowSkin");
            d.m_leaderboardTotalScore = i64("m_leaderboardTotalScore");
            return d;
        }

        static List<int> ParseList(string text)
        {
            return ParseItems(text, item => int.Parse(item, CultureInfo.InvariantCulture));
        }

        static List<LevelSaveData> ParseLevels(string text)
        {
            return ParseItems(text, item => {
                string[] parts = item.Split(':');
                return new LevelSaveData {
                    highscore = int.Parse(parts[0], CultureInfo.InvariantCulture),
                    stars = int.Parse(parts[1], CultureInfo.InvariantCulture),
                    bonusLevelUnlocked = parts[2] == "true"
                };
            });
        }

        // "null" or "list <capacity> <version> [a,b,c]".
        static List<T> ParseItems<T>(string text, Func<string, T> parse)
        {
            if (text == "null")
            {
                return null;
            }
            string[] head = text.Substring(0, text.IndexOf('[')).Split(new[] { ' ' },
                                                                       StringSplitOptions.RemoveEmptyEntries);
            int capacity = int.Parse(head[1], CultureInfo.InvariantCulture);
            int version = int.Parse(head[2], CultureInfo.InvariantCulture);
            string inner = text.Substring(text.IndexOf('[') + 1).TrimEnd(']');
            // A list of capacity 0 keeps the shared empty array, as every new List<T>() does.
            var list = capacity == 0 ? new List<T>() : new List<T>(capacity);
            foreach (string item in inner.Length == 0 ? new string[0] : inner.Split(','))
            {
                list.Add(parse(item));
            }
            typeof(List<T>).GetField("_version", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(list, version);
            return list;
        }
    }
}
