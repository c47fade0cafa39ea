#!/usr/bin/env python3
"""Writes data/localization/trivia.csv: the win-screen quiz after each quiz level, in every language.

A question asks about the level it follows (its customers or its three-star goal, from
data/tables/gameplay.csv); the right answer stands at the place the game's answer table gives it
(GameConstan::triviaAnswers), the three others are near misses. Run it again after the level table or
the templates change: python3 scripts/make_trivia.py
"""
import csv
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LANGS = ["English", "Arabic", "Dutch", "French", "German", "Indonesian", "Italian", "Japanese", "Korean",
         "Polish", "Portuguese", "Russian", "Spanish", "Thai", "Turkish", "Vietnamese", "ChineseSimplified",
         "ChineseTraditional"]

# {0} is the level number.
QUESTIONS = {
    "customers": ["How many customers come to level {0}?", "كم عدد الزبائن في المستوى {0}؟",
                  "Hoeveel klanten komen er in level {0}?", "Combien de clients viennent au niveau {0} ?",
                  "Wie viele Gäste kommen in Level {0}?", "Berapa banyak pelanggan yang datang di level {0}?",
                  "Quanti clienti arrivano nel livello {0}?", "レベル{0}に来るお客さんは何人?",
                  "레벨 {0}에 오는 손님은 몇 명일까요?", "Ilu klientów przychodzi na poziomie {0}?",
                  "Quantos clientes vêm ao nível {0}?", "Сколько посетителей приходит на уровне {0}?",
                  "¿Cuántos clientes vienen al nivel {0}?", "ด่าน {0} มีลูกค้ากี่คน?",
                  "{0}. seviyeye kaç müşteri gelir?", "Có bao nhiêu khách đến ở màn {0}?",
                  "第{0}关会来多少位顾客?", "第{0}關會來多少位顧客?"],
    "stars": ["What does level {0} ask for three stars?", "ماذا يطلب المستوى {0} للحصول على ثلاث نجوم؟",
              "Wat vraagt level {0} voor drie sterren?", "Que demande le niveau {0} pour trois étoiles ?",
              "Was verlangt Level {0} für drei Sterne?", "Apa yang diminta level {0} untuk tiga bintang?",
              "Cosa chiede il livello {0} per tre stelle?", "レベル{0}で星3つに必要なのは?",
              "레벨 {0}에서 별 세 개를 받으려면 얼마가 필요할까요?", "Czego wymaga poziom {0} za trzy gwiazdki?",
              "O que o nível {0} pede para três estrelas?", "Что нужно на уровне {0} для трёх звёзд?",
              "¿Qué pide el nivel {0} para tres estrellas?", "ด่าน {0} ต้องได้เท่าไรจึงได้สามดาว?",
              "{0}. seviye üç yıldız için ne ister?", "Màn {0} cần bao nhiêu để được ba sao?",
              "第{0}关三星需要多少?", "第{0}關三星需要多少?"],
}


def quiz_levels():
    out = [3, 6, 9, 13, 15, 18, 21, 25, 27, 30, 33, 35, 39, 42, 45]
    out += list(range(49, 74, 4)) + [75, 79, 81, 85, 90, 95] + list(range(99, 1020, 4))
    for first, last in ((1027, 1059), (1067, 1099), (1107, 1139)):
        out += list(range(first, last + 1, 4))
    return out + [1147]


def answers():
    out = [1, 2, 4, 2, 1, 2, 3, 1, 3, 2]
    while len(out) < 291:
        out.append(len(out) * 3 % 4 + 1)
    return out


def near_misses(right):
    step = max(1, right // 5)
    out = []
    for v in (right - 2 * step, right - step, right + step, right + 2 * step, right + 3 * step):
        if v > 0 and v != right and v not in out:
            out.append(v)
    return sorted(out[-3:] if right - 2 * step <= 0 else out[1:4])


def main():
    rows = {int(r["Levels"]): r for r in csv.DictReader(open(ROOT / "data/tables/gameplay.csv", encoding="utf-8"))}
    levels, right_at = quiz_levels(), answers()
    assert len(levels) == 287
    out = [["key"] + LANGS]
    for i, level in enumerate(levels):
        kind = "customers" if i % 2 == 0 else "stars"
        right = int(rows[level]["NUM_CUS" if kind == "customers" else "STAR_3"])
        wrong = near_misses(right)
        picks = wrong[:]
        picks.insert(right_at[i] - 1, right)
        key = f"Q.L{level}"
        out.append([key + ".Description"] + [q.format(level) for q in QUESTIONS[kind]])
        for n, value in enumerate(picks, start=1):
            out.append([f"{key}.A{n}"] + [str(value)] * len(LANGS))
    with open(ROOT / "data/localization/trivia.csv", "w", encoding="utf-8", newline="") as f:
        csv.writer(f, lineterminator="\n").writerows(out)


if __name__ == "__main__":
    sys.exit(main())
