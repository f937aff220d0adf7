#!/bin/sh
# Regenerates the starter reference books of this folder from the UTF-8 text below:
# Windows-1251 bytes, CR LF line ends, decimal commas, as the program reads and writes them.
# Values are room-temperature handbook figures: conductivity W/(m·K), density kg/m³,
# specific heat J/(kg·K).
set -eu
cd "$(dirname "$0")"

book() { # name: reads "name;conductivity;density[;specific heat]" lines from stdin
  i=0
  while IFS=';' read -r name lambda rho cp; do
    printf '[%s]\n' "$i"
    printf 'Name=%s\n' "$name"
    printf 'Conductivity=%s\n' "$lambda"
    printf 'Density=%s\n' "$rho"
    if [ -n "$cp" ]; then printf 'Specific Heat=%s\n' "$cp"; fi
    printf '\n'
    i=$((i + 1))
  done | sed 's/$/\r/' | iconv -f UTF-8 -t CP1251 >"$1"
}

exchanger_full='Медь;390;8930;385
Алюминий;209;2700;896
Сплав АМг3;147;2670;880
Сталь углеродистая;50;7850;465
Нержавеющая сталь;15;7900;462
Латунь;108;8440;377
Бронза;50;8800;380
Титан;19;4505;540
Мельхиор;40;8900;380'

insulation_full='Минеральная вата;0,045;125
Стекловата;0,041;20
Пенополистирол;0,041;25
Экструдированный пенополистирол;0,03;35
Пенополиуретан;0,025;40
Пеностекло;0,065;200
Пробка;0,05;220
Керамзит;0,12;400
Кирпич керамический;0,7;1800
Бетон;1,74;2400
Дерево (сосна);0,14;500'

ceramics='Корунд;30
Диоксид циркония;2,5
Карбид кремния;120
Нитрид кремния;25
Стеатит;2,5'

printf '%s\n' "$exchanger_full" | book materials_f.mat
printf '%s\n' "$exchanger_full" | grep -E '^(Медь|Алюминий|Латунь|Нержавеющая сталь);' | book materials.mat
printf '%s\n' "$insulation_full" | book Insulator_f.mat
printf '%s\n' "$insulation_full" |
  grep -E '^(Пенополиуретан|Пенополистирол|Экструдированный пенополистирол|Минеральная вата);' |
  book Insulator.mat

# The ceramic list names each material; its file in material/ holds the conductivity text.
k=1
{
  printf '[Material]\n'
  printf '%s\n' "$ceramics" | while IFS=';' read -r name lambda; do
    printf '%s=%s\n' "$k" "$name"
    k=$((k + 1))
  done
} | sed 's/$/\r/' | iconv -f UTF-8 -t CP1251 >material.lst
printf '%s\n' "$ceramics" | while IFS=';' read -r name lambda; do
  printf '[Main]\nLambda=%s\n' "$lambda" | sed 's/$/\r/' | iconv -f UTF-8 -t CP1251 >"material/$name.mat"
done
