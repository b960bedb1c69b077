file(REMOVE_RECURSE
  "CMakeFiles/benchmarks.dir/book_bench.o"
  "CMakeFiles/benchmarks.dir/book_bench.o.d"
  "CMakeFiles/benchmarks.dir/page_build_bench.o"
  "CMakeFiles/benchmarks.dir/page_build_bench.o.d"
  "benchmarks"
  "benchmarks.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/benchmarks.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
