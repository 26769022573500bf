# The pacing picture: every currency over game time on a log scale, the milestones marked.
#   gnuplot -e "datafile='pacing.dat'; marks='milestones.gp'; outfile='pacing.png'" scripts/pacing.gp
set terminal pngcairo size 1280,720 font "DejaVu Sans,11" background "#ffffff"
set output outfile
set title "Crownfield: the default level played by itself (seed 1)"
set xlabel "game time (minutes)"
set ylabel "amount (log scale)"
set logscale y
set format y "10^{%L}"
set grid ytics lc rgb "#dddddd"
set key outside right top
set datafile missing "NaN"
set xrange [0:*]
load marks
plot for [column=2:*] datafile using 1:column with lines lw 2 title columnheader(column)
